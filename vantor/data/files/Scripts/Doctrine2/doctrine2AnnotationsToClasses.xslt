<?xml version="1.0" encoding="UTF-8"?>
<!-- Doctrine2 importer: the syntax-tree XML of one PHP source to its "doctrine2-classes" piece.

     Parameter: file, the source's path (named in messages).

     Reads the doc-block annotations of Doctrine\ORM\Mapping by their full names, which the parser
     resolved through the file's namespace and use imports. Class names inside the mapping (strings
     and ::class alike) resolve as PHP resolves them in the file. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:include href="../Common/phpAnnotations.xslt"/>

  <xsl:param name="file" select="''"/>
  <!-- "true" when the importer declared the promoted constructor parameters with attributes as
       properties, which the stylesheet then reads as the properties they are. -->
  <xsl:param name="promoted-declared" select="''"/>

  <xsl:variable name="mapping" select="'Doctrine\ORM\Mapping\'"/>

  <xsl:template match="/">
    <doctrine2-classes file="{$file}">
      <xsl:variable name="mapped" select="//class[annotations/annotation[@full-name = concat($mapping, 'Entity')
                                          or @full-name = concat($mapping, 'MappedSuperclass')
                                          or @full-name = concat($mapping, 'Embeddable')]]"/>
      <xsl:apply-templates select="$mapped"/>
      <xsl:apply-templates select="//class[@type = 'trait'][variable/annotations/annotation[starts-with(@full-name, $mapping)]
                                   or traits]" mode="trait"/>
      <!-- Every class's parent, for the classes that mapping files map. -->
      <xsl:call-template name="class-declarations"/>
      <xsl:call-template name="php-code">
        <xsl:with-param name="mapped" select="$mapped"/>
      </xsl:call-template>
    </doctrine2-classes>
  </xsl:template>

  <xsl:template match="class">
    <xsl:variable name="annotations" select="annotations/annotation"/>
    <xsl:variable name="entity" select="$annotations[@full-name = concat($mapping, 'Entity')]"/>
    <xsl:variable name="table" select="$annotations[@full-name = concat($mapping, 'Table')]"/>
    <xsl:variable name="header" select="normalize-space(@content-before)"/>
    <xsl:variable name="after-extends" select="substring-after($header, ' extends ')"/>
    <xsl:variable name="extends">
      <xsl:choose>
        <xsl:when test="contains($after-extends, ' ')"><xsl:value-of select="substring-before($after-extends, ' ')"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$after-extends"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <class name="{concat($namespace, substring('\', 1, number($namespace != '')), @name)}" short-name="{@name}"
           namespace="{$namespace}" file="{$file}">
      <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
      <xsl:attribute name="kind">
        <xsl:choose>
          <xsl:when test="$entity">entity</xsl:when>
          <xsl:when test="$annotations[@full-name = concat($mapping, 'MappedSuperclass')]">mapped-superclass</xsl:when>
          <xsl:otherwise>embeddable</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="$extends != ''">
        <xsl:attribute name="extends">
          <xsl:call-template name="resolve">
            <xsl:with-param name="name" select="$extends"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <xsl:call-template name="attribute">
        <xsl:with-param name="of" select="$table"/>
        <xsl:with-param name="key" select="'name'"/>
        <xsl:with-param name="name" select="'table'"/>
      </xsl:call-template>
      <!-- A schema stands before the table's name, as Doctrine writes the table. -->
      <xsl:variable name="schema" select="string($table/annotation-key-value[@name = 'schema']/annotation-value/@value)"/>
      <xsl:variable name="table-name" select="$table/annotation-key-value[@name = 'name']/annotation-value/@value
                                              | $table[not(annotation-key-value[@name = 'name'])]/annotation-value[1]/@value"/>
      <xsl:if test="$schema != '' and $table-name">
        <xsl:attribute name="table"><xsl:value-of select="concat($schema, '.', $table-name)"/></xsl:attribute>
      </xsl:if>
      <xsl:call-template name="class-attribute">
        <xsl:with-param name="of" select="$entity | $annotations[@full-name = concat($mapping, 'MappedSuperclass')]"/>
        <xsl:with-param name="key" select="'repositoryClass'"/>
        <xsl:with-param name="name" select="'repository-class'"/>
      </xsl:call-template>
      <xsl:variable name="inheritance" select="$annotations[@full-name = concat($mapping, 'InheritanceType')]"/>
      <xsl:if test="$inheritance">
        <xsl:attribute name="inheritance-type"><xsl:value-of select="$inheritance/annotation-value/@value"/></xsl:attribute>
      </xsl:if>

      <xsl:for-each select="$annotations[@full-name = concat($mapping, 'DiscriminatorColumn')]">
        <discriminator-column>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/></xsl:call-template>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'type'"/></xsl:call-template>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'length'"/></xsl:call-template>
        </discriminator-column>
      </xsl:for-each>
      <xsl:for-each select="$annotations[@full-name = concat($mapping, 'DiscriminatorMap')]/annotation-array/annotation-key-value">
        <discriminator-map value="{@name}">
          <xsl:attribute name="class">
            <xsl:call-template name="resolve">
              <xsl:with-param name="name" select="string(annotation-value/@value)"/>
              <xsl:with-param name="quoted" select="boolean(annotation-value/@encapsuler)"/>
            </xsl:call-template>
          </xsl:attribute>
          <xsl:call-template name="written-attribute">
            <xsl:with-param name="of" select="ancestor::annotation[1]"/>
            <xsl:with-param name="value" select="annotation-value"/>
            <xsl:with-param name="name" select="'class'"/>
          </xsl:call-template>
        </discriminator-map>
      </xsl:for-each>
      <xsl:for-each select="$table/annotation-key-value[@name = 'indexes' or @name = 'uniqueConstraints']/annotation-array/annotation
                            | $annotations[@full-name = concat($mapping, 'Index') or @full-name = concat($mapping, 'UniqueConstraint')]">
        <index>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/></xsl:call-template>
          <xsl:if test="@full-name = concat($mapping, 'UniqueConstraint')">
            <xsl:attribute name="unique">true</xsl:attribute>
          </xsl:if>
          <xsl:for-each select="annotation-key-value[@name = 'columns']/annotation-array/annotation-value">
            <column name="{@value}"/>
          </xsl:for-each>
          <xsl:for-each select="annotation-key-value[@name = 'fields']/annotation-array/annotation-value">
            <field-column field="{@value}"/>
          </xsl:for-each>
        </index>
      </xsl:for-each>
      <xsl:apply-templates select="variable[annotations/annotation[starts-with(@full-name, $mapping)]]"/>
      <xsl:call-template name="used-traits"/>
      <xsl:for-each select="$annotations[@full-name = concat($mapping, 'AttributeOverrides') or @full-name = concat($mapping, 'AssociationOverrides')]">
        <xsl:variable name="line"><xsl:for-each select="../.."><xsl:call-template name="line"/></xsl:for-each></xsl:variable>
        <warning text="Warning: The Doctrine2 mapping of [{concat($namespace, substring('\', 1, number($namespace != '')), ../../@name)}] holds [{substring-after(@full-name, $mapping)}], which the import does not read: the inherited mappings are drawn as declared ({$file}:{$line})"/>
      </xsl:for-each>
      <xsl:if test="$promoted-declared != 'true' and function[@name = '__construct' and contains(@parameters, '#[')]">
        <warning text="Warning: Class [{concat($namespace, substring('\', 1, number($namespace != '')), @name)}] maps promoted constructor parameters with attributes, which are not imported ({$file})"/>
      </xsl:if>
    </class>
  </xsl:template>

  <!-- A trait whose properties carry mappings, or that uses traits: the class using it maps them
       as its own, as Doctrine reads a class's properties. -->
  <xsl:template match="class" mode="trait">
    <trait name="{concat($namespace, substring('\', 1, number($namespace != '')), @name)}" file="{$file}">
      <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
      <xsl:apply-templates select="variable[annotations/annotation[starts-with(@full-name, $mapping)]]"/>
      <xsl:call-template name="used-traits"/>
    </trait>
  </xsl:template>

  <!-- The traits the class's use statements name, each resolved, in their order. -->
  <xsl:template name="used-traits">
    <xsl:for-each select="traits">
      <xsl:call-template name="use-trait-list">
        <xsl:with-param name="list" select="concat(@name, ',')"/>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="use-trait-list">
    <xsl:param name="list"/>
    <xsl:variable name="name" select="normalize-space(substring-before($list, ','))"/>
    <xsl:if test="$name != ''">
      <use-trait>
        <xsl:attribute name="name">
          <xsl:call-template name="resolve"><xsl:with-param name="name" select="$name"/></xsl:call-template>
        </xsl:attribute>
      </use-trait>
    </xsl:if>
    <xsl:if test="contains(substring-after($list, ','), ',')">
      <xsl:call-template name="use-trait-list">
        <xsl:with-param name="list" select="substring-after($list, ',')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- A type given as a constant of Doctrine\DBAL\Types\Types is the constant's value: its name in
       lower case, DATE_MUTABLE and the other mutable date and time types without the suffix. -->
  <xsl:template name="type-name">
    <xsl:param name="text"/>
    <xsl:variable name="constant" select="substring-after($text, 'Types::')"/>
    <xsl:choose>
      <xsl:when test="$constant != '' and substring($text, string-length($text) - string-length($constant) - 6) = concat('Types::', $constant)
                      and (substring-before($text, 'Types::') = '' or substring(substring-before($text, 'Types::'), string-length(substring-before($text, 'Types::'))) = '\')">
        <xsl:variable name="lower" select="translate($constant, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')"/>
        <xsl:choose>
          <xsl:when test="substring($lower, string-length($lower) - 7) = '_mutable'">
            <xsl:value-of select="substring($lower, 1, string-length($lower) - 8)"/>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$lower"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="join-column">
    <xsl:param name="element"/>
    <xsl:element name="{$element}">
      <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/></xsl:call-template>
      <xsl:call-template name="attribute">
        <xsl:with-param name="of" select="."/>
        <xsl:with-param name="key" select="'referencedColumnName'"/>
        <xsl:with-param name="name" select="'referenced-column-name'"/>
      </xsl:call-template>
      <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'nullable'"/></xsl:call-template>
      <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'unique'"/></xsl:call-template>
      <xsl:call-template name="attribute">
        <xsl:with-param name="of" select="."/>
        <xsl:with-param name="key" select="'onDelete'"/>
        <xsl:with-param name="name" select="'on-delete'"/>
      </xsl:call-template>
      <xsl:call-template name="attribute">
        <xsl:with-param name="of" select="."/>
        <xsl:with-param name="key" select="'columnDefinition'"/>
        <xsl:with-param name="name" select="'column-definition'"/>
      </xsl:call-template>
    </xsl:element>
  </xsl:template>

  <xsl:template match="variable">
    <xsl:variable name="annotations" select="annotations/annotation"/>
    <xsl:variable name="php-type"><xsl:call-template name="property-type"/></xsl:variable>
    <xsl:variable name="column" select="$annotations[@full-name = concat($mapping, 'Column')]"/>
    <xsl:variable name="id" select="$annotations[@full-name = concat($mapping, 'Id')]"/>
    <xsl:variable name="association" select="$annotations[@full-name = concat($mapping, 'ManyToOne') or @full-name = concat($mapping, 'OneToOne')
                                              or @full-name = concat($mapping, 'OneToMany') or @full-name = concat($mapping, 'ManyToMany')][1]"/>
    <xsl:variable name="embedded" select="$annotations[@full-name = concat($mapping, 'Embedded')]"/>
    <xsl:choose>
      <xsl:when test="$association">
        <association name="{@name}" kind="{substring-after($association/@full-name, $mapping)}">
          <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
          <xsl:call-template name="class-attribute">
            <xsl:with-param name="of" select="$association"/>
            <xsl:with-param name="key" select="'targetEntity'"/>
            <xsl:with-param name="name" select="'target'"/>
          </xsl:call-template>
          <!-- A to-one association without target takes its property's type, as Doctrine does. -->
          <xsl:if test="not($association/annotation-key-value[@name = 'targetEntity']) and $php-type != ''">
            <xsl:attribute name="target">
              <xsl:call-template name="resolve">
                <xsl:with-param name="name" select="string($php-type)"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$association"/>
            <xsl:with-param name="key" select="'mappedBy'"/>
            <xsl:with-param name="name" select="'mapped-by'"/>
          </xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$association"/>
            <xsl:with-param name="key" select="'inversedBy'"/>
            <xsl:with-param name="name" select="'inversed-by'"/>
          </xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$association"/>
            <xsl:with-param name="key" select="'fetch'"/>
          </xsl:call-template>
          <xsl:if test="$association/annotation-key-value[@name = 'cascade']">
            <xsl:attribute name="cascade">
              <xsl:for-each select="$association/annotation-key-value[@name = 'cascade']//annotation-value">
                <xsl:if test="position() &gt; 1">,</xsl:if>
                <xsl:value-of select="@value"/>
              </xsl:for-each>
            </xsl:attribute>
          </xsl:if>
          <xsl:if test="$id">
            <xsl:attribute name="id">true</xsl:attribute>
          </xsl:if>
          <xsl:variable name="join-columns" select="$annotations[@full-name = concat($mapping, 'JoinColumn')]
                                | $annotations[@full-name = concat($mapping, 'JoinColumns')]/annotation-array/annotation"/>
          <xsl:variable name="many-to-many" select="$association/@full-name = concat($mapping, 'ManyToMany')"/>
          <xsl:if test="not($many-to-many)">
            <xsl:for-each select="$join-columns">
              <xsl:call-template name="join-column"><xsl:with-param name="element" select="'join-column'"/></xsl:call-template>
            </xsl:for-each>
          </xsl:if>
          <!-- The attribute form gives a join table's columns as separate JoinColumn and
               InverseJoinColumn attributes of the property. -->
          <xsl:for-each select="$annotations[@full-name = concat($mapping, 'JoinTable')]">
            <join-table>
              <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/></xsl:call-template>
              <xsl:for-each select="annotation-key-value[@name = 'joinColumns']/annotation-array/annotation
                                    | $join-columns[$many-to-many]">
                <xsl:call-template name="join-column"><xsl:with-param name="element" select="'join-column'"/></xsl:call-template>
              </xsl:for-each>
              <xsl:for-each select="annotation-key-value[@name = 'inverseJoinColumns']/annotation-array/annotation
                                    | $annotations[@full-name = concat($mapping, 'InverseJoinColumn')][$many-to-many]">
                <xsl:call-template name="join-column"><xsl:with-param name="element" select="'inverse-join-column'"/></xsl:call-template>
              </xsl:for-each>
            </join-table>
          </xsl:for-each>
        </association>
      </xsl:when>
      <xsl:when test="$embedded">
        <embedded name="{@name}">
          <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
          <xsl:call-template name="class-attribute">
            <xsl:with-param name="of" select="$embedded"/>
            <xsl:with-param name="key" select="'class'"/>
            <xsl:with-param name="name" select="'class'"/>
          </xsl:call-template>
          <!-- Without a class, the property's type names it, as Doctrine reads it. -->
          <xsl:if test="not($embedded/annotation-key-value[@name = 'class'] or $embedded/annotation-value) and $php-type != ''">
            <xsl:attribute name="class">
              <xsl:call-template name="resolve">
                <xsl:with-param name="name" select="string($php-type)"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$embedded"/>
            <xsl:with-param name="key" select="'columnPrefix'"/>
            <xsl:with-param name="name" select="'column-prefix'"/>
          </xsl:call-template>
        </embedded>
      </xsl:when>
      <xsl:when test="$column">
        <xsl:variable name="options" select="$column/annotation-key-value[@name = 'options']/annotation-array"/>
        <xsl:variable name="generated" select="$annotations[@full-name = concat($mapping, 'GeneratedValue')]"/>
        <field name="{@name}">
          <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
          <xsl:attribute name="column">
            <xsl:value-of select="$column/annotation-key-value[@name = 'name']/annotation-value/@value"/>
            <xsl:if test="not($column/annotation-key-value[@name = 'name'])"><xsl:value-of select="@name"/></xsl:if>
          </xsl:attribute>
          <xsl:for-each select="$column/annotation-key-value[@name = 'type']/annotation-value">
            <xsl:attribute name="type">
              <xsl:call-template name="type-name"><xsl:with-param name="text" select="string(@value)"/></xsl:call-template>
            </xsl:attribute>
          </xsl:for-each>
          <!-- Without a type, Doctrine's typed-field mapper derives it from the property's type. -->
          <xsl:if test="not($column/annotation-key-value[@name = 'type'])">
            <xsl:attribute name="untyped">true</xsl:attribute>
            <xsl:attribute name="type">
              <xsl:choose>
                <xsl:when test="$php-type = 'int'">integer</xsl:when>
                <xsl:when test="$php-type = 'bool'">boolean</xsl:when>
                <xsl:when test="$php-type = 'float'">float</xsl:when>
                <xsl:when test="$php-type = 'array'">json</xsl:when>
                <xsl:when test="$php-type = 'DateTime' or $php-type = '\DateTime'">datetime</xsl:when>
                <xsl:when test="$php-type = 'DateTimeImmutable' or $php-type = '\DateTimeImmutable'">datetime_immutable</xsl:when>
                <xsl:when test="$php-type = 'DateInterval' or $php-type = '\DateInterval'">dateinterval</xsl:when>
                <xsl:otherwise>string</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
          </xsl:if>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'length'"/></xsl:call-template>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'precision'"/></xsl:call-template>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'scale'"/></xsl:call-template>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'nullable'"/></xsl:call-template>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'unique'"/></xsl:call-template>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="$options"/><xsl:with-param name="key" select="'unsigned'"/></xsl:call-template>
          <!-- A default of null is none, as Doctrine reads it. -->
          <xsl:for-each select="$options/annotation-key-value[@name = 'default']/annotation-value
                                [not(translate(@value, 'NUL', 'nul') = 'null' and not(@encapsuler))]">
            <xsl:attribute name="default"><xsl:value-of select="@value"/></xsl:attribute>
          </xsl:for-each>
          <xsl:call-template name="class-attribute">
            <xsl:with-param name="of" select="$column"/>
            <xsl:with-param name="key" select="'enumType'"/>
            <xsl:with-param name="name" select="'enum-type'"/>
          </xsl:call-template>
          <xsl:if test="$id">
            <xsl:attribute name="id">true</xsl:attribute>
          </xsl:if>
          <xsl:if test="$generated">
            <xsl:attribute name="generated">
              <xsl:value-of select="$generated/annotation-key-value[@name = 'strategy']/annotation-value/@value"/>
              <xsl:value-of select="$generated[not(annotation-key-value[@name = 'strategy'])]/annotation-value[@value != '']/@value"/>
              <xsl:if test="not($generated/annotation-key-value[@name = 'strategy'] or $generated/annotation-value[@value != ''])">AUTO</xsl:if>
            </xsl:attribute>
          </xsl:if>
        </field>
      </xsl:when>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
