<?xml version="1.0" encoding="UTF-8"?>
<!-- MongoDbOdm importer: one XML mapping file (*.dcm.xml, *.mongodb.xml) to its "mongodbodm-classes"
     piece.

     Parameter: file, the mapping file's path (named in messages).

     A class name without namespace resolves in the namespace of the mapped class, as the ODM's
     class metadata resolves it. The class hierarchy comes from the PHP sources. GridFS files, views
     and query results are documents with their document-kind. Classes and members carry their
     line. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:m="http://doctrine-project.org/schemas/odm/doctrine-mongo-mapping"
                xmlns:saxon="http://icl.com/saxon" exclude-result-prefixes="m saxon">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:include href="../Common/mappingFiles.xslt"/>

  <xsl:param name="file" select="''"/>

  <xsl:template match="/">
    <mongodbodm-classes file="{$file}">
      <xsl:if test="not(m:doctrine-mongo-mapping)">
        <warning text="Warning: The file is no MongoDB ODM XML mapping (its root is [{name(/*)}]): left out ({$file})"/>
      </xsl:if>
      <xsl:apply-templates select="m:doctrine-mongo-mapping/m:document | m:doctrine-mongo-mapping/m:embedded-document
                                   | m:doctrine-mongo-mapping/m:mapped-superclass | m:doctrine-mongo-mapping/m:gridfs-file
                                   | m:doctrine-mongo-mapping/m:view | m:doctrine-mongo-mapping/m:query-result-document"/>
    </mongodbodm-classes>
  </xsl:template>

  <xsl:template name="class-name">
    <xsl:param name="name"/>
    <xsl:param name="namespace"/>
    <xsl:if test="$name != ''">
      <xsl:call-template name="resolve">
        <xsl:with-param name="name" select="$name"/>
        <xsl:with-param name="namespace" select="$namespace"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="m:document | m:embedded-document | m:mapped-superclass | m:gridfs-file | m:view | m:query-result-document">
    <xsl:variable name="name" select="string(@name)"/>
    <xsl:variable name="namespace">
      <xsl:call-template name="namespace-of">
        <xsl:with-param name="text" select="$name"/>
      </xsl:call-template>
    </xsl:variable>
    <class name="{$name}" short-name="{substring($name, string-length($namespace) + 1 + number($namespace != ''))}"
           namespace="{$namespace}" file="{$file}" line="{saxon:line-number(.)}">
      <xsl:attribute name="kind">
        <xsl:choose>
          <xsl:when test="self::m:document or self::m:gridfs-file or self::m:view or self::m:query-result-document">entity</xsl:when>
          <xsl:when test="self::m:embedded-document">embeddable</xsl:when>
          <xsl:otherwise>mapped-superclass</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:copy-of select="@collection | @inheritance-type | @bucket-name"/>
      <xsl:if test="self::m:gridfs-file"><xsl:attribute name="document-kind">file</xsl:attribute></xsl:if>
      <xsl:if test="self::m:query-result-document"><xsl:attribute name="document-kind">query-result</xsl:attribute></xsl:if>
      <xsl:if test="self::m:view">
        <xsl:attribute name="document-kind">view</xsl:attribute>
        <!-- A view's name is its collection. -->
        <xsl:if test="@view"><xsl:attribute name="collection"><xsl:value-of select="@view"/></xsl:attribute></xsl:if>
        <xsl:if test="@root-class">
          <xsl:attribute name="root-class">
            <xsl:call-template name="class-name">
              <xsl:with-param name="name" select="string(@root-class)"/>
              <xsl:with-param name="namespace" select="$namespace"/>
            </xsl:call-template>
          </xsl:attribute>
        </xsl:if>
      </xsl:if>
      <xsl:if test="@repository-class">
        <xsl:attribute name="repository-class">
          <xsl:call-template name="class-name">
            <xsl:with-param name="name" select="string(@repository-class)"/>
            <xsl:with-param name="namespace" select="$namespace"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <xsl:for-each select="m:discriminator-field">
        <discriminator-field name="{concat(@name, substring(@fieldName, 1, 1000 * not(@name)))}"/>
      </xsl:for-each>
      <xsl:for-each select="m:discriminator-map/m:discriminator-mapping">
        <discriminator-map value="{@value}">
          <xsl:attribute name="class">
            <xsl:call-template name="class-name">
              <xsl:with-param name="name" select="string(@class)"/>
              <xsl:with-param name="namespace" select="$namespace"/>
            </xsl:call-template>
          </xsl:attribute>
        </discriminator-map>
      </xsl:for-each>
      <xsl:for-each select="m:id">
        <field name="{concat(@field-name, substring('id', 1, 2 * not(@field-name)))}" id="true" line="{saxon:line-number(.)}">
          <xsl:copy-of select="@type | @strategy"/>
        </field>
      </xsl:for-each>
      <!-- A field's property is its field-name, else its name; a name beside a field-name is the
           name stored in the document. -->
      <xsl:for-each select="m:field">
        <field name="{concat(@field-name, substring(@name, 1, 1000 * not(@field-name)))}" line="{saxon:line-number(.)}">
          <xsl:if test="@field-name and @name">
            <xsl:attribute name="db-name"><xsl:value-of select="@name"/></xsl:attribute>
          </xsl:if>
          <xsl:copy-of select="@type"/>
        </field>
      </xsl:for-each>
      <!-- A GridFS file's fields: the property is the field-name, else the stored name. -->
      <xsl:for-each select="m:filename | m:length | m:chunk-size | m:upload-date">
        <xsl:variable name="stored" select="concat(substring('filename', 1, 8 * boolean(self::m:filename)), substring('length', 1, 6 * boolean(self::m:length)),
                                            substring('chunkSize', 1, 9 * boolean(self::m:chunk-size)), substring('uploadDate', 1, 10 * boolean(self::m:upload-date)))"/>
        <field name="{concat(@field-name, substring($stored, 1, 1000 * not(@field-name)))}" db-name="{$stored}" line="{saxon:line-number(.)}"
               type="{concat(substring('string', 1, 6 * boolean(self::m:filename)), substring('int', 1, 3 * boolean(self::m:length | self::m:chunk-size)), substring('date', 1, 4 * boolean(self::m:upload-date)))}"/>
      </xsl:for-each>
      <!-- A reference or embed without target-document whose discriminator-map names its classes
           is one member per class of the map, as the ODM loads each of them by its stored key. -->
      <xsl:for-each select="(m:reference-one | m:reference-many)[not(@target-document)]/m:discriminator-map/m:discriminator-mapping">
        <association name="{../../@field}" kind="{substring('ReferenceOne', 1, 12 * boolean(../../self::m:reference-one))}{substring('ReferenceMany', 1, 13 * boolean(../../self::m:reference-many))}" line="{saxon:line-number(../..)}">
          <xsl:attribute name="target">
            <xsl:call-template name="class-name">
              <xsl:with-param name="name" select="string(@class)"/>
              <xsl:with-param name="namespace" select="$namespace"/>
            </xsl:call-template>
          </xsl:attribute>
          <xsl:copy-of select="../../@store-as"/>
        </association>
      </xsl:for-each>
      <xsl:for-each select="(m:embed-one | m:embed-many)[not(@target-document)]/m:discriminator-map/m:discriminator-mapping">
        <embedded name="{../../@field}" many="{boolean(../../self::m:embed-many)}" line="{saxon:line-number(../..)}">
          <xsl:attribute name="class">
            <xsl:call-template name="class-name">
              <xsl:with-param name="name" select="string(@class)"/>
              <xsl:with-param name="namespace" select="$namespace"/>
            </xsl:call-template>
          </xsl:attribute>
        </embedded>
      </xsl:for-each>
      <xsl:for-each select="(m:reference-one | m:reference-many)[@target-document or not(m:discriminator-map/m:discriminator-mapping)]">
        <association name="{@field}" kind="{substring('ReferenceOne', 1, 12 * boolean(self::m:reference-one))}{substring('ReferenceMany', 1, 13 * boolean(self::m:reference-many))}" line="{saxon:line-number(.)}">
          <xsl:if test="@target-document">
            <xsl:attribute name="target">
              <xsl:call-template name="class-name">
                <xsl:with-param name="name" select="string(@target-document)"/>
                <xsl:with-param name="namespace" select="$namespace"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
          <xsl:copy-of select="@store-as | @mapped-by | @inversed-by | @repository-method"/>
          <xsl:if test="m:cascade/*">
            <xsl:attribute name="cascade">
              <xsl:for-each select="m:cascade/*">
                <xsl:if test="position() &gt; 1">,</xsl:if>
                <xsl:value-of select="local-name()"/>
              </xsl:for-each>
            </xsl:attribute>
          </xsl:if>
        </association>
      </xsl:for-each>
      <xsl:for-each select="(m:embed-one | m:embed-many)[@target-document or not(m:discriminator-map/m:discriminator-mapping)] | m:metadata">
        <embedded name="{concat(@field, substring(concat(@field-name, substring('metadata', 1, 8 * not(@field-name))), 1, 1000 * boolean(self::m:metadata)))}"
                  many="{boolean(self::m:embed-many)}" line="{saxon:line-number(.)}">
          <xsl:if test="@target-document">
            <xsl:attribute name="class">
              <xsl:call-template name="class-name">
                <xsl:with-param name="name" select="string(@target-document)"/>
                <xsl:with-param name="namespace" select="$namespace"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
        </embedded>
      </xsl:for-each>
    </class>
  </xsl:template>
</xsl:stylesheet>
