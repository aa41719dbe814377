<?xml version="1.0" encoding="UTF-8"?>
<!-- Doctrine2 importer: the syntax-tree XML of one PHP source to its "doctrine2-classes" piece.

     Parameter: file, the source's path (named in messages).

     Reads the doc-block annotations of Doctrine\ORM\Mapping by their full names, which the parser
     resolved through the file's namespace and use imports. Class names inside the mapping (strings
     and ::class alike) resolve as PHP resolves them in the file. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:include href="../Common/phpAnnotations.xslt"/>
  <xsl:include href="doctrine2Unquoted.xslt"/>

  <xsl:param name="file" select="''"/>
  <!-- "true" when the importer declared the promoted constructor parameters with attributes as
       properties, which the stylesheet then reads as the properties they are. -->
  <xsl:param name="promoted-declared" select="''"/>

  <xsl:variable name="mapping" select="'Doctrine\ORM\Mapping\'"/>
  <!-- A class that only its doc block makes an entity, a mapped superclass or an embeddable (its
       attribute groups none): only Doctrine's annotation driver maps it, which reads the doc blocks. -->
  <xsl:key name="doc-block-class" use="generate-id()"
           match="class[annotations[not(@group-begin = '#[')]/annotation[@full-name = 'Doctrine\ORM\Mapping\Entity'
                                    or @full-name = 'Doctrine\ORM\Mapping\MappedSuperclass' or @full-name = 'Doctrine\ORM\Mapping\Embeddable']]
                       [not(annotations[@group-begin = '#[']/annotation[@full-name = 'Doctrine\ORM\Mapping\Entity'
                                    or @full-name = 'Doctrine\ORM\Mapping\MappedSuperclass' or @full-name = 'Doctrine\ORM\Mapping\Embeddable'])]"/>

  <!-- A class that only its attribute groups make an entity, a mapped superclass or an embeddable
       (its doc block none): only the attribute driver maps it, which reads no doc block. -->
  <xsl:key name="attribute-class" use="generate-id()"
           match="class[not(@type = 'trait')][annotations[@group-begin = '#[']/annotation[@full-name = 'Doctrine\ORM\Mapping\Entity'
                                    or @full-name = 'Doctrine\ORM\Mapping\MappedSuperclass' or @full-name = 'Doctrine\ORM\Mapping\Embeddable']]
                       [not(annotations[not(@group-begin = '#[')]/annotation[@full-name = 'Doctrine\ORM\Mapping\Entity'
                                    or @full-name = 'Doctrine\ORM\Mapping\MappedSuperclass' or @full-name = 'Doctrine\ORM\Mapping\Embeddable'])]"/>

  <xsl:template match="/">
    <!-- The piece, with the names Doctrine unquotes without their backticks. -->
    <xsl:variable name="piece">
      <doctrine2-classes file="{$file}">
        <xsl:variable name="mapped" select="//class[annotations/annotation[@full-name = concat($mapping, 'Entity')
                                            or @full-name = concat($mapping, 'MappedSuperclass')
                                            or @full-name = concat($mapping, 'Embeddable')]]"/>
        <xsl:apply-templates select="$mapped"/>
        <xsl:variable name="traits" select="//class[@type = 'trait'][variable/annotations/annotation[starts-with(@full-name, $mapping)]
                                            or traits]"/>
        <xsl:apply-templates select="$traits" mode="trait"/>
        <!-- Every class's parent, for the classes that mapping files map. -->
        <xsl:call-template name="class-declarations"/>
        <xsl:call-template name="php-code">
          <xsl:with-param name="mapped" select="$mapped"/>
        </xsl:call-template>
        <xsl:for-each select="$mapped | $traits">
          <xsl:for-each select="(annotations | variable/annotations)[not(@group-begin = '#[')]
                                [key('doc-block-class', generate-id(ancestor::class[1]))
                                 or not(../annotations[@group-begin = '#['][annotation[starts-with(@full-name, $mapping)]])
                                    and not(parent::variable and key('attribute-class', generate-id(ancestor::class[1])))]">
            <xsl:call-template name="refused-constants"/>
          </xsl:for-each>
        </xsl:for-each>
      </doctrine2-classes>
    </xsl:variable>
    <xsl:apply-templates select="exsl:node-set($piece)/*" mode="doctrine2-unquoted"/>
  </xsl:template>

  <!-- Each argument of the doc-block mapping annotations (the context: an "annotations" of a mapped
       class or trait or of a property) naming a static:: or parent:: constant, or written as an
       expression, which Doctrine's annotation reader refuses: told, the argument left out. -->
  <xsl:template name="refused-constants">
    <xsl:variable name="annotations" select="annotation[contains(@original-content, '::') or (annotation-value and annotation-key-value)
                                                        or annotation-key-value[@name = 'options']/annotation-array/annotation-value
                                                        or annotation-key-value[@name = 'options']/annotation-array/annotation-key-value[@name = 'default']/annotation-value[not(@encapsuler)][contains('-+', substring(@value, 1, 1))]]
                                                       [starts-with(@full-name, $mapping)]"/>
    <xsl:for-each select="$annotations//annotation-value[contains(@value, '::')][(translate(substring(@value, 1, 8), 'STAICPREN', 'staicpren') = 'static::' or translate(substring(@value, 1, 8), 'STAICPREN', 'staicpren') = 'parent::')][key('refused-constant', generate-id())]">
      <xsl:variable name="member" select="ancestor::*[self::variable or self::class][1]"/>
      <xsl:variable name="where"><xsl:for-each select="$member"><xsl:call-template name="line"/></xsl:for-each></xsl:variable>
      <warning text="{concat('Warning: The Doctrine2 mapping of [', $namespace, substring('\', 1, number($namespace != '')), $member/ancestor-or-self::class[1]/@name,
                             substring(concat('::', $member/@name), 1, 1000 * boolean($member/self::variable)), '] names the constant [', @value,
                             '], which', &quot; Doctrine's annotation reader does not resolve in a doc block: the argument is left out (&quot;, $file, ':', $where, ')')}"/>
    </xsl:for-each>
    <!-- A sign before anything but digits (-PHP_INT_MAX, -(5), -self::X) is no number of Doctrine's
         annotation lexer either: the parser refuses it as an expression. -->
    <xsl:for-each select="($annotations/annotation-key-value
                           | $annotations[@full-name = concat($mapping, 'Column')]/annotation-key-value[@name = 'options']/annotation-array/annotation-key-value[@name = 'default'])
                          [following-sibling::*[1][self::annotation-value]
                           or self::annotation-key-value[@name = 'default'][parent::annotation-array]/annotation-value[1][not(@encapsuler)][contains('-+', substring(@value, 1, 1))]
                                                                          [not(contains('0123456789.', substring(@value, 2, 1)) and substring(@value, 2, 1) != '')]]">
      <xsl:variable name="member" select="ancestor::*[self::variable or self::class][1]"/>
      <xsl:variable name="where"><xsl:for-each select="$member"><xsl:call-template name="line"/></xsl:for-each></xsl:variable>
      <warning text="{concat('Warning: The Doctrine2 mapping of [', $namespace, substring('\', 1, number($namespace != '')), $member/ancestor-or-self::class[1]/@name,
                             substring(concat('::', $member/@name), 1, 1000 * boolean($member/self::variable)), '] gives [', @name,
                             '] an expression, which', &quot; Doctrine's annotation reader does not read: the argument is left out (&quot;, $file, ':', $where, ')')}"/>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="class">
    <!-- Its mapping: of a doc block and an attribute group that both map, the attribute
         group, as Doctrine 3 and an application whose classes use attributes read them; of a class
         only its doc block maps, and of its members, the doc blocks alone, as the annotation
         driver reads them (a member only attributes map is none of its). -->
    <xsl:variable name="annotations" select="annotations[key('doc-block-class', generate-id(ancestor::class[1])) and not(@group-begin = '#[')
                                             or not(key('doc-block-class', generate-id(ancestor::class[1])))
                                               and (@group-begin = '#[' or not(../annotations[@group-begin = '#['][annotation[starts-with(@full-name, $mapping)]]))]/annotation"/>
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
      <xsl:if test="key('doc-block-class', generate-id())">
        <xsl:attribute name="doc-block-mapped">true</xsl:attribute>
      </xsl:if>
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
                                              | $table[not(annotation-key-value[@name = 'name'])]/annotation-value[1][@value]/@value"/>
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
      <!-- Of a class only its doc block maps, the members its doc blocks map; of one only its attribute
           groups map, those its attribute groups map, as the attribute driver reads them (a member only
           doc blocks map is none); of one both map, those either maps. -->
      <xsl:apply-templates select="variable[annotations[not(@group-begin = '#[' and key('doc-block-class', generate-id(current())))
                                                        and not(not(@group-begin = '#[') and key('attribute-class', generate-id(current())))]
                                             /annotation[starts-with(@full-name, $mapping)]]"/>
      <xsl:call-template name="used-traits"/>
      <xsl:variable name="overrides" select="$annotations[@full-name = concat($mapping, 'AttributeOverrides') or @full-name = concat($mapping, 'AssociationOverrides')]"/>
      <xsl:if test="$overrides">
        <xsl:variable name="line"><xsl:call-template name="line"/></xsl:variable>
        <xsl:variable name="class-name" select="concat($namespace, substring('\', 1, number($namespace != '')), @name)"/>
        <xsl:for-each select="$overrides">
          <xsl:variable name="kind" select="substring(@full-name, 1, string-length(@full-name) - 1)"/>
          <!-- The overrides: doc-block annotations, or the attribute form's "new" expressions, read
               into the same shape. -->
          <xsl:for-each select="(annotation-array | annotation-key-value[@name = 'overrides' or @name = 'value']/annotation-array)
                                /*[self::annotation or self::annotation-value[starts-with(normalize-space(@value), 'new ')]]">
            <xsl:variable name="read">
              <xsl:choose>
                <xsl:when test="self::annotation"><xsl:copy-of select="."/></xsl:when>
                <xsl:otherwise>
                  <xsl:call-template name="new-expression"><xsl:with-param name="text" select="normalize-space(@value)"/></xsl:call-template>
                </xsl:otherwise>
              </xsl:choose>
            </xsl:variable>
            <xsl:apply-templates select="exsl:node-set($read)/annotation[@full-name = $kind]" mode="override">
              <xsl:with-param name="line" select="$line"/>
              <xsl:with-param name="class" select="$class-name"/>
            </xsl:apply-templates>
          </xsl:for-each>
        </xsl:for-each>
      </xsl:if>
      <xsl:if test="$promoted-declared != 'true' and function[translate(@name, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') = '__construct' and contains(@parameters, '#[')]">
        <warning text="Warning: Class [{concat($namespace, substring('\', 1, number($namespace != '')), @name)}] maps promoted constructor parameters with attributes, which are not imported ({$file})"/>
      </xsl:if>
    </class>
  </xsl:template>

  <!-- A trait whose properties carry mappings, or that uses traits: the class using it maps them
       as its own, as Doctrine reads a class's properties. -->
  <xsl:template match="class" mode="trait">
    <trait name="{concat($namespace, substring('\', 1, number($namespace != '')), @name)}" file="{$file}">
      <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
      <xsl:for-each select="variable[annotations/annotation[starts-with(@full-name, $mapping)]]">
        <xsl:apply-templates select="."/>
        <!-- A member an attribute group maps as the annotation driver reads it for a class only
             its doc block maps: from its doc blocks alone, or nothing. -->
        <xsl:if test="annotations[@group-begin = '#['][annotation[starts-with(@full-name, $mapping)]]">
          <doc-block-reading of="{@name}">
            <xsl:if test="annotations[not(@group-begin = '#[')][annotation[starts-with(@full-name, $mapping)]]">
              <xsl:apply-templates select="."><xsl:with-param name="doc-block" select="true()"/></xsl:apply-templates>
            </xsl:if>
          </doc-block-reading>
        </xsl:if>
        <!-- One only doc blocks map is none as the attribute driver reads it for a class attributes map. -->
        <xsl:if test="not(annotations[@group-begin = '#['][annotation[starts-with(@full-name, $mapping)]])">
          <attribute-reading of="{@name}"/>
        </xsl:if>
      </xsl:for-each>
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

  <!-- The JoinColumn "new" expressions among VALUES, each an ELEMENT. -->
  <xsl:template name="nested-join-columns">
    <xsl:param name="values"/>
    <xsl:param name="element"/>
    <xsl:for-each select="$values[translate(substring(normalize-space(@value), 1, 4), 'NEW', 'new') = 'new ']">
      <xsl:variable name="read">
        <xsl:call-template name="new-expression"><xsl:with-param name="text" select="normalize-space(@value)"/></xsl:call-template>
      </xsl:variable>
      <xsl:for-each select="exsl:node-set($read)/annotation[@full-name = concat($mapping, 'JoinColumn')]">
        <xsl:call-template name="join-column"><xsl:with-param name="element" select="$element"/></xsl:call-template>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="variable">
    <!-- As its class's (above); DOC-BLOCK, the doc blocks alone (a trait's member for such a class). -->
    <xsl:param name="doc-block" select="boolean(key('doc-block-class', generate-id(ancestor::class[1])))"/>
    <xsl:variable name="annotations" select="annotations[$doc-block and not(@group-begin = '#[')
                                             or not($doc-block)
                                               and (@group-begin = '#[' or not(../annotations[@group-begin = '#['][annotation[starts-with(@full-name, $mapping)]]))]/annotation"/>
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
          <!-- Doctrine 2's annotation driver maps a property of a mapped superclass that is not
               private on each entity inheriting it, whose names then complete its defaults; an
               attribute's is mapped where it is declared, as Doctrine 3's attribute driver maps it. -->
          <xsl:variable name="per-entity" select="not($association/../@group-begin = '#[')
                        and not(contains(translate(concat(' ', normalize-space(concat(@list-declaration, substring-before(@content-before, concat('$', @name)))), ' '), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz'), ' private '))"/>
          <xsl:if test="$per-entity">
            <xsl:attribute name="mapped-per-entity">true</xsl:attribute>
          </xsl:if>
          <xsl:call-template name="class-attribute">
            <xsl:with-param name="of" select="$association"/>
            <xsl:with-param name="key" select="'targetEntity'"/>
            <xsl:with-param name="name" select="'target'"/>
          </xsl:call-template>
          <!-- Its target written as a string without namespace, which Doctrine's class metadata
               completes in the namespace of the class it maps the property on: a trait's user, and
               for a mapped superclass's property mapped per entity, each entity. -->
          <xsl:variable name="bare-target" select="$association/annotation-key-value[@name = 'targetEntity']/annotation-value[@encapsuler]/@value"/>
          <xsl:if test="string($bare-target) != '' and not(contains($bare-target, '\'))">
            <xsl:attribute name="target-bare"><xsl:value-of select="$bare-target"/></xsl:attribute>
          </xsl:if>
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
          <!-- The attribute form gives a join table's columns inside the JoinTable attribute ("new"
               expressions, a list or one) and as JoinColumn and InverseJoinColumn attributes of the
               property, the nested ones first, as Doctrine 3's attribute driver reads them. -->
          <xsl:for-each select="$annotations[@full-name = concat($mapping, 'JoinTable')]">
            <join-table>
              <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/></xsl:call-template>
              <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'schema'"/></xsl:call-template>
              <xsl:call-template name="nested-join-columns">
                <xsl:with-param name="values" select="annotation-key-value[@name = 'joinColumns']/annotation-value
                                                      | annotation-key-value[@name = 'joinColumns']/annotation-array/annotation-value"/>
                <xsl:with-param name="element" select="'join-column'"/>
              </xsl:call-template>
              <xsl:call-template name="nested-join-columns">
                <xsl:with-param name="values" select="annotation-key-value[@name = 'inverseJoinColumns']/annotation-value
                                                      | annotation-key-value[@name = 'inverseJoinColumns']/annotation-array/annotation-value"/>
                <xsl:with-param name="element" select="'inverse-join-column'"/>
              </xsl:call-template>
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
        <xsl:variable name="generated" select="$annotations[@full-name = concat($mapping, 'GeneratedValue')]"/>
        <field name="{@name}">
          <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
          <xsl:attribute name="column">
            <xsl:value-of select="$column/annotation-key-value[@name = 'name']/annotation-value/@value"/>
            <xsl:if test="not($column/annotation-key-value[@name = 'name'])"><xsl:value-of select="@name"/></xsl:if>
          </xsl:attribute>
          <!-- A column named by a constant or an expression. -->
          <xsl:if test="contains($column/annotation-key-value[@name = 'name']/annotation-value/@value, '::')">
            <xsl:call-template name="attribute">
              <xsl:with-param name="of" select="$column"/>
              <xsl:with-param name="key" select="'name'"/>
              <xsl:with-param name="name" select="'column'"/>
            </xsl:call-template>
          </xsl:if>
          <xsl:for-each select="$column/annotation-key-value[@name = 'type']/annotation-value[not(contains(@value, '::') and (translate(substring(@value, 1, 8), 'STAICPREN', 'staicpren') = 'static::' or translate(substring(@value, 1, 8), 'STAICPREN', 'staicpren') = 'parent::') and key('refused-constant', generate-id()))]">
            <xsl:attribute name="type">
              <xsl:call-template name="type-name"><xsl:with-param name="text" select="string(@value)"/></xsl:call-template>
            </xsl:attribute>
          </xsl:for-each>
          <xsl:if test="contains($column/annotation-key-value[@name = 'type']/annotation-value/@value, '::')
                        and not((translate(substring($column/annotation-key-value[@name = 'type']/annotation-value/@value, 1, 8), 'STAICPREN', 'staicpren') = 'static::' or translate(substring($column/annotation-key-value[@name = 'type']/annotation-value/@value, 1, 8), 'STAICPREN', 'staicpren') = 'parent::')
                                and key('refused-constant', generate-id($column/annotation-key-value[@name = 'type']/annotation-value)))">
            <xsl:call-template name="constant-attribute">
              <xsl:with-param name="value" select="$column/annotation-key-value[@name = 'type']/annotation-value"/>
              <xsl:with-param name="name" select="'type'"/>
            </xsl:call-template>
          </xsl:if>
          <xsl:variable name="type-text">
            <xsl:call-template name="type-name"><xsl:with-param name="text" select="string($column/annotation-key-value[@name = 'type']/annotation-value/@value)"/></xsl:call-template>
          </xsl:variable>
          <xsl:if test="$type-text = 'enum' and not($column/annotation-key-value[@name = 'enumType'])">
            <xsl:attribute name="enum-untyped">true</xsl:attribute>
          </xsl:if>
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
          <xsl:call-template name="column-attributes"><xsl:with-param name="column" select="$column"/></xsl:call-template>
          <xsl:if test="$id">
            <xsl:attribute name="id">true</xsl:attribute>
          </xsl:if>
          <xsl:if test="$annotations[@full-name = concat($mapping, 'Version')]">
            <xsl:attribute name="version">true</xsl:attribute>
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
  <!-- The size, nullability, uniqueness, options and enum type a Column annotation gives. -->
  <xsl:template name="column-attributes">
    <xsl:param name="column"/>
    <xsl:variable name="options" select="$column/annotation-key-value[@name = 'options']/annotation-array"/>
    <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'length'"/></xsl:call-template>
    <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'precision'"/></xsl:call-template>
    <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'scale'"/></xsl:call-template>
    <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'nullable'"/></xsl:call-template>
    <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'unique'"/></xsl:call-template>
    <xsl:call-template name="attribute"><xsl:with-param name="of" select="$options"/><xsl:with-param name="key" select="'unsigned'"/></xsl:call-template>
    <!-- A default of null is none, as Doctrine reads it; an attribute's number literal is the value
         PHP gives it (1_000 is 1000), a float literal of either form the text PHP makes of its
         value, as DBAL writes it (1e3 is 1000, .5 0.5). -->
    <!-- An attribute's default of more than signs before one operand, or of a parenthesis, or a bare
         constant: the value PHP gives it where the import can know it (integer arithmetic, PHP_INT_MAX,
         a class constant, a sum or product of them), else the text as written, not read (told). -->
    <xsl:variable name="default-key" select="$options/annotation-key-value[@name = 'default'][ancestor::annotations[1]/@group-begin = '#['][1]"/>
    <xsl:variable name="default-source">
      <xsl:for-each select="$default-key"><xsl:call-template name="default-source"/></xsl:for-each>
    </xsl:variable>
    <xsl:variable name="default-tokens">
      <xsl:call-template name="expression-tokens"><xsl:with-param name="text" select="string($default-source)"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="default-binary">
      <xsl:call-template name="expression-binary"><xsl:with-param name="tokens" select="string($default-tokens)"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="default-word" select="translate(normalize-space($default-tokens), 'TRUEFALSN', 'truefalsn')"/>
    <xsl:variable name="compound" select="$default-key and ($default-binary = 'yes' or $default-key/*[1][self::annotation-array][@group-begin = '(']
                                          or not(contains(normalize-space($default-tokens), ' ')) and contains('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_', substring($default-tokens, 1, 1))
                                             and $default-word != 'true' and $default-word != 'false' and $default-word != 'null')"/>
    <xsl:if test="$compound">
      <xsl:variable name="single" select="normalize-space($default-tokens)"/>
      <xsl:variable name="chain">
        <xsl:if test="contains($default-tokens, '::')">
          <xsl:call-template name="constant-chain"><xsl:with-param name="tokens" select="string($default-tokens)"/></xsl:call-template>
        </xsl:if>
      </xsl:variable>
      <xsl:variable name="integer">
        <xsl:call-template name="integer-sum"><xsl:with-param name="tokens" select="string($default-tokens)"/></xsl:call-template>
      </xsl:variable>
      <xsl:attribute name="default">
        <xsl:choose>
          <xsl:when test="$single = 'PHP_INT_MAX'">9223372036854775807</xsl:when>
          <xsl:when test="$single = 'PHP_INT_MIN'">-9223372036854775808</xsl:when>
          <xsl:when test="$single = 'PHP_INT_SIZE'">8</xsl:when>
          <xsl:when test="starts-with($integer, '=') and substring-after($integer, ';') = ''"><xsl:value-of select="substring-before(substring($integer, 2), ';')"/></xsl:when>
          <xsl:otherwise>
            <xsl:for-each select="$default-key/* | $default-key/following-sibling::*[self::annotation-value or self::annotation-array]
                                                    [generate-id(preceding-sibling::annotation-key-value[1]) = generate-id($default-key)]">
              <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
              <xsl:call-template name="written-value"/>
            </xsl:for-each>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:choose>
        <xsl:when test="$single = 'PHP_INT_MAX' or $single = 'PHP_INT_MIN' or $single = 'PHP_INT_SIZE'
                        or starts-with($integer, '=') and substring-after($integer, ';') = ''"/>
        <xsl:when test="$chain != '' and not(contains($chain, '!'))">
          <xsl:attribute name="has-expression">true</xsl:attribute>
          <xsl:attribute name="default-expression"><xsl:value-of select="$chain"/></xsl:attribute>
          <xsl:attribute name="default-integer">true</xsl:attribute>
        </xsl:when>
        <xsl:otherwise><xsl:attribute name="default-unread">true</xsl:attribute></xsl:otherwise>
      </xsl:choose>
    </xsl:if>
    <xsl:for-each select="$options/annotation-key-value[@name = 'default']/annotation-value[not($compound)]
                          [not(translate(@value, 'NUL', 'nul') = 'null' and not(@encapsuler))]
                          [ancestor::annotations[1]/@group-begin = '#[' or not(../following-sibling::*[1][self::annotation-value]
                                                                                or not(@encapsuler) and contains('-+', substring(@value, 1, 1))
                                                                                   and not(contains('0123456789.', substring(@value, 2, 1)) and substring(@value, 2, 1) != ''))]">
      <xsl:variable name="attribute" select="ancestor::annotations[1]/@group-begin = '#['"/>
      <!-- An attribute's sign before anything but a number literal: "=" and the value PHP gives it,
           "c" and the sign and the class constant the merge reads, "x" where it is not read; empty
           for a number, which the choice below reads. -->
      <xsl:variable name="signed">
        <xsl:if test="$attribute and not(@encapsuler) and contains('-+(', substring(@value, 1, 1)) and @value != ''">
          <xsl:variable name="folded">
            <xsl:call-template name="signed-number"><xsl:with-param name="folded-only" select="true()"/></xsl:call-template>
          </xsl:variable>
          <xsl:if test="$folded = ''"><xsl:call-template name="signed-default"/></xsl:if>
        </xsl:if>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="starts-with($signed, '=')">
          <xsl:attribute name="default"><xsl:value-of select="substring($signed, 2)"/></xsl:attribute>
        </xsl:when>
        <xsl:when test="$signed != ''">
          <xsl:attribute name="default"><xsl:call-template name="signed-default-text"/></xsl:attribute>
          <xsl:choose>
            <xsl:when test="starts-with($signed, 'c')">
              <xsl:attribute name="has-expression">true</xsl:attribute>
              <xsl:attribute name="default-expression">
                <xsl:value-of select="concat('n0', $term-end, 'o', substring($signed, 2, 1), $term-end, 'c', substring($signed, 3), $term-end)"/>
              </xsl:attribute>
            </xsl:when>
            <xsl:otherwise><xsl:attribute name="default-unread">true</xsl:attribute></xsl:otherwise>
          </xsl:choose>
        </xsl:when>
        <xsl:otherwise>
      <xsl:variable name="value">
        <xsl:choose>
          <xsl:when test="$attribute and not(@encapsuler)"><xsl:call-template name="signed-number"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="@value"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:variable name="sign" select="substring($value, 1, number(starts-with($value, '-') or starts-with($value, '+')))"/>
      <xsl:variable name="body" select="translate(substring($value, 1 + string-length($sign)), substring('_', 1, number($attribute)), '')"/>
      <xsl:variable name="mantissa" select="concat(substring-before(translate($body, 'E', 'e'), 'e'), substring($body, 1, string-length($body) * not(contains(translate($body, 'E', 'e'), 'e'))))"/>
      <xsl:variable name="exponent" select="substring-after(translate($body, 'E', 'e'), 'e')"/>
      <xsl:attribute name="default">
        <xsl:choose>
          <xsl:when test="not(@encapsuler) and ($attribute or not(contains($value, '_')))
                          and (contains($mantissa, '.') or contains(translate($body, 'E', 'e'), 'e'))
                          and translate($mantissa, '0123456789.', '') = '' and translate($mantissa, '0123456789', '') != $mantissa
                          and string-length(translate($mantissa, '0123456789', '')) &lt;= 1
                          and ($attribute or translate(substring($mantissa, 1, 1), '0123456789', '') = '')
                          and (not(contains(translate($body, 'E', 'e'), 'e'))
                               or translate(substring($exponent, 1 + number(starts-with($exponent, '+') or starts-with($exponent, '-'))), '0123456789', '') = ''
                               and substring($exponent, 1 + number(starts-with($exponent, '+') or starts-with($exponent, '-'))) != '')">
            <xsl:call-template name="php-float">
              <xsl:with-param name="sign" select="substring($sign, 1, number($sign = '-'))"/>
              <xsl:with-param name="whole" select="concat(substring-before($mantissa, '.'), substring($mantissa, 1, string-length($mantissa) * not(contains($mantissa, '.'))))"/>
              <xsl:with-param name="fraction" select="substring-after($mantissa, '.')"/>
              <xsl:with-param name="exponent" select="number(concat(translate($exponent, '+', ''), substring('0', 1, number($exponent = ''))))"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:when test="$attribute and not(@encapsuler)">
            <xsl:variable name="number">
              <xsl:call-template name="number-literal"><xsl:with-param name="text" select="string($value)"/></xsl:call-template>
            </xsl:variable>
            <xsl:call-template name="php-integer">
              <xsl:with-param name="text" select="string($number)"/>
              <xsl:with-param name="literal" select="string($value)"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:when test="not(@encapsuler)">
            <xsl:call-template name="php-integer">
              <xsl:with-param name="text" select="string($value)"/>
              <xsl:with-param name="cast" select="true()"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$value"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
    <xsl:call-template name="class-attribute">
      <xsl:with-param name="of" select="$column"/>
      <xsl:with-param name="key" select="'enumType'"/>
      <xsl:with-param name="name" select="'enum-type'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- An attribute's default of several values or of a parenthesis (the current annotation-key-value
       and the values after it): its text with the values apart, a quoted string or a list as "?". -->
  <xsl:template name="default-source">
    <xsl:for-each select="* | following-sibling::*[self::annotation-value or self::annotation-array]
                                                  [generate-id(preceding-sibling::annotation-key-value[1]) = generate-id(current())]">
      <xsl:call-template name="expression-source"/>
      <xsl:text> </xsl:text>
    </xsl:for-each>
  </xsl:template>
  <xsl:template name="expression-source">
    <xsl:choose>
      <xsl:when test="self::annotation-value[not(@encapsuler)]"><xsl:value-of select="@value"/></xsl:when>
      <xsl:when test="self::annotation-array[@group-begin = '('][count(*) = 1]">
        <xsl:text>( </xsl:text>
        <xsl:for-each select="*"><xsl:call-template name="expression-source"/></xsl:for-each>
        <xsl:text> )</xsl:text>
      </xsl:when>
      <xsl:otherwise>?</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- TEXT's tokens, each followed by a blank: a number (digits, letters, "_" and "." from a digit
       or a "." before one, with the sign of a decimal exponent), a name (letters, digits, "_", "\"
       and "::"), "+", "-", "*", "(", ")"; "?" for anything else (a sign written twice too). -->
  <xsl:template name="expression-tokens">
    <xsl:param name="text"/>
    <xsl:variable name="c" select="substring($text, 1, 1)"/>
    <xsl:variable name="letters" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_'"/>
    <xsl:choose>
      <xsl:when test="$text = ''"/>
      <xsl:when test="contains(' &#9;&#10;&#13;', $c)">
        <xsl:call-template name="expression-tokens"><xsl:with-param name="text" select="substring($text, 2)"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="contains('0123456789', $c) or $c = '.' and contains('0123456789', substring($text, 2, 1)) and substring($text, 2, 1) != ''">
        <xsl:call-template name="expression-run">
          <xsl:with-param name="text" select="$text"/>
          <xsl:with-param name="allowed" select="concat($letters, '0123456789.')"/>
          <xsl:with-param name="number" select="true()"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="contains($letters, $c) or $c = '\'">
        <xsl:call-template name="expression-run">
          <xsl:with-param name="text" select="$text"/>
          <xsl:with-param name="allowed" select="concat($letters, '0123456789\:')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:choose>
          <xsl:when test="contains('+-', $c) and substring($text, 2, 1) = $c">? </xsl:when>
          <xsl:when test="contains('+-*()', $c)"><xsl:value-of select="concat($c, ' ')"/></xsl:when>
          <xsl:otherwise>? </xsl:otherwise>
        </xsl:choose>
        <xsl:call-template name="expression-tokens"><xsl:with-param name="text" select="substring($text, 2)"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="expression-run">
    <xsl:param name="text"/>
    <xsl:param name="allowed"/>
    <xsl:param name="number" select="false()"/>
    <!-- The run ends before the first character not allowed (read at once: a literal may have
         thousands of digits), a decimal exponent's sign and digits taken along. -->
    <xsl:variable name="end" select="substring(translate($text, $allowed, ''), 1, 1)"/>
    <xsl:variable name="head" select="concat(substring-before($text, $end), substring($text, 1, string-length($text) * ($end = '')))"/>
    <xsl:variable name="after" select="substring($text, string-length($head) + 1)"/>
    <xsl:variable name="signed" select="$number and contains('+-', $end) and $end != '' and translate(substring($head, string-length($head)), 'E', 'e') = 'e'
                                        and not(contains(translate(substring($head, 1, 2), 'X', 'x'), '0x'))"/>
    <xsl:variable name="exponent-end" select="substring(translate(substring($after, 2), '0123456789_', ''), 1, 1)"/>
    <xsl:variable name="exponent" select="substring($after, 1, number($signed) * (1 + string-length(concat(substring-before(substring($after, 2), $exponent-end),
                                                                    substring(substring($after, 2), 1, string-length($after) * ($exponent-end = ''))))))"/>
    <xsl:value-of select="concat($head, $exponent, ' ')"/>
    <xsl:call-template name="expression-tokens"><xsl:with-param name="text" select="substring($after, string-length($exponent) + 1)"/></xsl:call-template>
  </xsl:template>

  <!-- The integer value of the TOKENS of an expression of integer literals, unary and binary "+"
       and "-", "*" and parentheses, as PHP evaluates it: "=" and the value, ";" and the tokens after
       it; "!" where anything else is in it or a literal or a value reaches 2^53 (past which a double
       holds no exact integer). SUM, PRODUCT and UNARY are PHP's precedences. -->
  <xsl:template name="integer-sum">
    <xsl:param name="tokens"/>
    <xsl:variable name="first">
      <xsl:call-template name="integer-product"><xsl:with-param name="tokens" select="$tokens"/></xsl:call-template>
    </xsl:variable>
    <xsl:call-template name="integer-sum-rest"><xsl:with-param name="read" select="string($first)"/></xsl:call-template>
  </xsl:template>
  <xsl:template name="integer-sum-rest">
    <xsl:param name="read"/>
    <xsl:variable name="rest" select="substring-after($read, ';')"/>
    <xsl:variable name="operator" select="substring-before($rest, ' ')"/>
    <xsl:choose>
      <xsl:when test="not(starts-with($read, '='))">!</xsl:when>
      <xsl:when test="$operator = '+' or $operator = '-'">
        <xsl:variable name="next">
          <xsl:call-template name="integer-product"><xsl:with-param name="tokens" select="substring-after($rest, ' ')"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="left" select="number(substring-before(substring($read, 2), ';'))"/>
        <xsl:variable name="right" select="number(substring-before(substring($next, 2), ';'))"/>
        <xsl:variable name="value" select="$left + $right * (1 - 2 * ($operator = '-'))"/>
        <xsl:choose>
          <xsl:when test="not(starts-with($next, '=')) or not($value &lt; 9007199254740992 and $value &gt; -9007199254740992)">!</xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="integer-sum-rest">
              <xsl:with-param name="read" select="concat('=', $value, ';', substring-after($next, ';'))"/>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$read"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="integer-product">
    <xsl:param name="tokens"/>
    <xsl:variable name="first">
      <xsl:call-template name="integer-unary"><xsl:with-param name="tokens" select="$tokens"/></xsl:call-template>
    </xsl:variable>
    <xsl:call-template name="integer-product-rest"><xsl:with-param name="read" select="string($first)"/></xsl:call-template>
  </xsl:template>
  <xsl:template name="integer-product-rest">
    <xsl:param name="read"/>
    <xsl:variable name="rest" select="substring-after($read, ';')"/>
    <xsl:choose>
      <xsl:when test="not(starts-with($read, '='))">!</xsl:when>
      <xsl:when test="starts-with($rest, '* ')">
        <xsl:variable name="next">
          <xsl:call-template name="integer-unary"><xsl:with-param name="tokens" select="substring($rest, 3)"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="value" select="number(substring-before(substring($read, 2), ';')) * number(substring-before(substring($next, 2), ';'))"/>
        <xsl:choose>
          <xsl:when test="not(starts-with($next, '=')) or not($value &lt; 9007199254740992 and $value &gt; -9007199254740992)">!</xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="integer-product-rest">
              <xsl:with-param name="read" select="concat('=', $value, ';', substring-after($next, ';'))"/>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$read"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="integer-unary">
    <xsl:param name="tokens"/>
    <xsl:variable name="token" select="substring-before($tokens, ' ')"/>
    <xsl:variable name="rest" select="substring-after($tokens, ' ')"/>
    <xsl:choose>
      <xsl:when test="$token = '-' or $token = '+'">
        <xsl:variable name="operand">
          <xsl:call-template name="integer-unary"><xsl:with-param name="tokens" select="$rest"/></xsl:call-template>
        </xsl:variable>
        <xsl:choose>
          <xsl:when test="not(starts-with($operand, '='))">!</xsl:when>
          <xsl:otherwise>
            <xsl:value-of select="concat('=', number(substring-before(substring($operand, 2), ';')) * (1 - 2 * ($token = '-')) + 0, ';', substring-after($operand, ';'))"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="$token = '('">
        <xsl:variable name="inner">
          <xsl:call-template name="integer-sum"><xsl:with-param name="tokens" select="$rest"/></xsl:call-template>
        </xsl:variable>
        <xsl:choose>
          <xsl:when test="starts-with($inner, '=') and starts-with(substring-after($inner, ';'), ') ')">
            <xsl:value-of select="concat(substring-before($inner, ';'), ';', substring-after(substring-after($inner, ';'), ') '))"/>
          </xsl:when>
          <xsl:otherwise>!</xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="contains('0123456789', substring($token, 1, 1)) and $token != ''">
        <xsl:variable name="number">
          <xsl:call-template name="number-literal"><xsl:with-param name="text" select="$token"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="value">
          <xsl:call-template name="php-integer">
            <xsl:with-param name="text" select="string($number)"/>
            <xsl:with-param name="literal" select="$token"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:choose>
          <xsl:when test="translate($value, '0123456789', '') = '' and string-length($value) &lt;= 15 and $value != ''
                          and number($value) &lt; 9007199254740992 and translate($token, 'eE.', '') = $token
                          or translate($token, 'xX', '') != $token and translate($value, '0123456789', '') = '' and string-length($value) &lt;= 15 and $value != ''">
            <xsl:value-of select="concat('=', number($value), ';', $rest)"/>
          </xsl:when>
          <xsl:otherwise>!</xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise>!</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "yes" where an operator (or any other token but a name, a number or a parenthesis) of TOKENS
       follows an operand: the expression is more than signs before one operand. -->
  <xsl:template name="expression-binary">
    <xsl:param name="tokens"/>
    <xsl:param name="after-operand" select="false()"/>
    <xsl:variable name="token" select="substring-before($tokens, ' ')"/>
    <xsl:variable name="operand" select="$token = ')' or contains('0123456789.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_\', substring($token, 1, 1))"/>
    <xsl:choose>
      <xsl:when test="$tokens = ''"/>
      <xsl:when test="$after-operand and not($operand)">yes</xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="expression-binary">
          <xsl:with-param name="tokens" select="substring-after($tokens, ' ')"/>
          <xsl:with-param name="after-operand" select="$operand or $token = '?'"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The merge's terms (see phpAnnotations.xslt) of TOKENS, operands (decimal integers and class
       constants) between "+", "-" and "*" without signs or parentheses; "!" for any other. -->
  <xsl:template name="constant-chain">
    <xsl:param name="tokens"/>
    <xsl:param name="operand" select="true()"/>
    <xsl:variable name="token" select="substring-before($tokens, ' ')"/>
    <xsl:choose>
      <xsl:when test="$tokens = ''"><xsl:if test="$operand">!</xsl:if></xsl:when>
      <xsl:when test="$operand and $token != '' and translate($token, '0123456789', '') = '' and (not(starts-with($token, '0')) or $token = '0')">
        <xsl:value-of select="concat('n', $token, $term-end)"/>
        <xsl:call-template name="constant-chain">
          <xsl:with-param name="tokens" select="substring-after($tokens, ' ')"/>
          <xsl:with-param name="operand" select="false()"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$operand and contains($token, '::') and substring-before($token, '::') != '' and substring-after($token, '::') != ''
                      and translate(substring-after($token, '::'), 'CLASS', 'class') != 'class' and not(contains(substring-after($token, '::'), ':'))">
        <xsl:text>c</xsl:text>
        <xsl:call-template name="resolve"><xsl:with-param name="name" select="substring-before($token, '::')"/></xsl:call-template>
        <xsl:value-of select="concat('::', substring-after($token, '::'), $term-end)"/>
        <xsl:call-template name="constant-chain">
          <xsl:with-param name="tokens" select="substring-after($tokens, ' ')"/>
          <xsl:with-param name="operand" select="false()"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="not($operand) and ($token = '+' or $token = '-' or $token = '*')">
        <xsl:value-of select="concat('o', $token, $term-end)"/>
        <xsl:call-template name="constant-chain">
          <xsl:with-param name="tokens" select="substring-after($tokens, ' ')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>!</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A value as written: a quoted one in its quotes, a list or parenthesis around its items. -->
  <xsl:template name="written-value">
    <xsl:choose>
      <xsl:when test="self::annotation-value"><xsl:value-of select="concat(@encapsuler, @value, @encapsuler)"/></xsl:when>
      <xsl:when test="self::annotation-array">
        <xsl:value-of select="@group-begin"/>
        <xsl:for-each select="*">
          <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
          <xsl:call-template name="written-value"/>
        </xsl:for-each>
        <xsl:value-of select="@group-end"/>
      </xsl:when>
      <xsl:otherwise>?</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An attribute's default VALUE (an annotation-value) read through its unary signs and
       parentheses as PHP evaluates them, where the number they hold is a literal: "- 5" (the parser
       gives the sign and the number as values of their own) is -5, "- -5" 5, "-(5)" -5, "+ 1.5" 1.5;
       the value as written where anything else follows the signs (nothing with FOLDED-ONLY). -->
  <xsl:template name="signed-number">
    <xsl:param name="folded-only" select="false()"/>
    <xsl:variable name="folded">
      <xsl:choose>
        <xsl:when test="@value = '-' or @value = '+'">
          <xsl:call-template name="sign-chain">
            <xsl:with-param name="text" select="string(@value)"/>
            <xsl:with-param name="next" select="../following-sibling::*[1]"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="unary-number"><xsl:with-param name="text" select="string(@value)"/></xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:value-of select="concat($folded, substring(@value, 1, string-length(@value) * number($folded = '' and not($folded-only))))"/>
  </xsl:template>
  <!-- The signs read so far (TEXT) and the values after them from NEXT on, the last of them the operand
       that no further value follows: its number, or nothing. -->
  <xsl:template name="sign-chain">
    <xsl:param name="text"/>
    <xsl:param name="next"/>
    <xsl:choose>
      <xsl:when test="not($next/self::annotation-value) or $next/@encapsuler"/>
      <xsl:when test="$next/@value = '-' or $next/@value = '+'">
        <xsl:call-template name="sign-chain">
          <xsl:with-param name="text" select="concat($text, ' ', $next/@value)"/>
          <xsl:with-param name="next" select="$next/following-sibling::*[1]"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="not($next/following-sibling::*[1][self::annotation-value])">
        <xsl:call-template name="unary-number"><xsl:with-param name="text" select="concat($text, ' ', $next/@value)"/></xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>
  <!-- TEXT's number literal with the sign PHP's unary signs and parentheses around it give ("-" or
       none; a sign written twice, as in a decrement, is no sign), or nothing where it holds anything else. -->
  <xsl:template name="unary-number">
    <xsl:param name="text"/>
    <xsl:param name="minus" select="false()"/>
    <xsl:variable name="t" select="normalize-space($text)"/>
    <xsl:variable name="c" select="substring($t, 1, 1)"/>
    <xsl:variable name="core" select="translate($t, 'E', 'e')"/>
    <xsl:variable name="exponent" select="substring-after($core, 'e')"/>
    <xsl:choose>
      <xsl:when test="($c = '-' or $c = '+') and substring($t, 2, 1) != $c">
        <xsl:call-template name="unary-number">
          <xsl:with-param name="text" select="substring($t, 2)"/>
          <xsl:with-param name="minus" select="$minus != ($c = '-')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$c = '(' and substring($t, string-length($t)) = ')'">
        <xsl:call-template name="unary-number">
          <xsl:with-param name="text" select="substring($t, 2, string-length($t) - 2)"/>
          <xsl:with-param name="minus" select="$minus"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="translate($c, '0123456789.', '') = '' and $c != ''
                      and translate(concat(substring-before($core, 'e'), substring($core, 1, string-length($core) * not(contains($core, 'e'))),
                                           substring($exponent, 1 + number(starts-with($exponent, '-') or starts-with($exponent, '+')))),
                                    '0123456789abcdefABCDFxXoObB_.', '') = ''">
        <xsl:value-of select="concat(substring('-', 1, number($minus)), $t)"/>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- The values of an attribute's default (the current annotation-value and those after its key)
       as written. -->
  <xsl:template name="signed-default-text">
    <xsl:value-of select="@value"/>
    <xsl:for-each select="../following-sibling::annotation-value[generate-id(preceding-sibling::annotation-key-value[1]) = generate-id(current()/..)]">
      <xsl:value-of select="concat(' ', @encapsuler, @value, @encapsuler)"/>
    </xsl:for-each>
  </xsl:template>
  <!-- An attribute's default (the current annotation-value) of unary signs and parentheses before
       an operand that is no number literal, as PHP evaluates it: "=" and the value where the operand
       is a quoted numeric string (-"5" is -5, -'1.5' -1.5, -"1e3" -1000), PHP_INT_MAX, PHP_INT_MIN,
       PHP_INT_SIZE, true, false or null; "c", the sign ("-" or "+") and the full name of a class
       constant (-self::X), whose value the merge reads; "x" for anything else (not read). -->
  <xsl:template name="signed-default">
    <xsl:variable name="after" select="../following-sibling::annotation-value[generate-id(preceding-sibling::annotation-key-value[1]) = generate-id(current()/..)]"/>
    <xsl:variable name="last" select="(. | $after)[last()]"/>
    <xsl:variable name="plain">
      <xsl:for-each select=". | $after[not(@encapsuler)]"><xsl:value-of select="concat(@value, ' ')"/></xsl:for-each>
    </xsl:variable>
    <xsl:choose>
      <!-- Signs before a quoted string, the string alone after them. -->
      <xsl:when test="$last/@encapsuler">
        <xsl:variable name="signs" select="normalize-space($plain)"/>
        <xsl:variable name="string" select="normalize-space(translate($last/@value, '&#9;&#10;&#13;', '   '))"/>
        <xsl:variable name="inner" select="substring($string, 1, number(contains('-+', substring($string, 1, 1)) and $string != ''))"/>
        <xsl:variable name="body" select="substring($string, 1 + string-length($inner))"/>
        <xsl:variable name="minus" select="(string-length($signs) - string-length(translate($signs, '-', '')) + number($inner = '-')) mod 2 = 1"/>
        <xsl:variable name="mantissa" select="concat(substring-before(translate($body, 'E', 'e'), 'e'), substring($body, 1, string-length($body) * not(contains(translate($body, 'E', 'e'), 'e'))))"/>
        <xsl:variable name="exponent" select="substring-after(translate($body, 'E', 'e'), 'e')"/>
        <xsl:variable name="exponent-digits" select="substring($exponent, 1 + number(contains('-+', substring($exponent, 1, 1)) and $exponent != ''))"/>
        <xsl:choose>
          <xsl:when test="translate($signs, '-+ ', '') != '' or contains($signs, '--') or contains($signs, '++') or count($after[@encapsuler]) != 1">x</xsl:when>
          <xsl:when test="translate($mantissa, '0123456789.', '') = '' and translate($mantissa, '.', '') != '' and string-length($mantissa) - string-length(translate($mantissa, '.', '')) &lt;= 1
                          and (not(contains(translate($body, 'E', 'e'), 'e')) or ($exponent-digits != '' and translate($exponent-digits, '0123456789', '') = ''))">
            <xsl:text>=</xsl:text>
            <xsl:choose>
              <xsl:when test="not(contains($mantissa, '.')) and not(contains(translate($body, 'E', 'e'), 'e'))">
                <xsl:call-template name="php-integer">
                  <xsl:with-param name="text" select="concat(substring('-', 1, number($minus)), $mantissa)"/>
                  <xsl:with-param name="literal" select="'1'"/>
                </xsl:call-template>
              </xsl:when>
              <xsl:otherwise>
                <xsl:call-template name="php-float">
                  <xsl:with-param name="sign" select="substring('-', 1, number($minus))"/>
                  <xsl:with-param name="whole" select="concat(substring-before($mantissa, '.'), substring($mantissa, 1, string-length($mantissa) * not(contains($mantissa, '.'))))"/>
                  <xsl:with-param name="fraction" select="substring-after($mantissa, '.')"/>
                  <xsl:with-param name="exponent" select="number(concat(translate($exponent, '+', ''), substring('0', 1, number($exponent = ''))))"/>
                </xsl:call-template>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:when>
          <xsl:otherwise>x</xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="operand">
          <xsl:call-template name="signed-operand"><xsl:with-param name="text" select="normalize-space($plain)"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="minus" select="starts-with($operand, '-')"/>
        <xsl:variable name="name" select="substring-after($operand, '|')"/>
        <xsl:variable name="word" select="translate($name, 'TRUEFALSN', 'truefalsn')"/>
        <xsl:choose>
          <xsl:when test="$name = 'PHP_INT_MAX'"><xsl:value-of select="concat('=', substring('-', 1, number($minus)), '9223372036854775807')"/></xsl:when>
          <xsl:when test="$name = 'PHP_INT_MIN' and $minus">=9.2233720368548E+18</xsl:when>
          <xsl:when test="$name = 'PHP_INT_MIN'">=-9223372036854775808</xsl:when>
          <xsl:when test="$name = 'PHP_INT_SIZE'"><xsl:value-of select="concat('=', substring('-', 1, number($minus)), '8')"/></xsl:when>
          <xsl:when test="$word = 'true'"><xsl:value-of select="concat('=', substring('-', 1, number($minus)), '1')"/></xsl:when>
          <xsl:when test="$word = 'false' or $word = 'null'">=0</xsl:when>
          <xsl:when test="contains($name, '::') and substring-before($name, '::') != '' and substring-after($name, '::') != ''
                          and translate(substring-after($name, '::'), 'CLASS', 'class') != 'class'
                          and translate($name, 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_\:', '') = ''
                          and not(contains(substring-after($name, '::'), ':'))">
            <xsl:value-of select="concat('c', substring('+-', 1 + number($minus), 1))"/>
            <xsl:call-template name="resolve"><xsl:with-param name="name" select="substring-before($name, '::')"/></xsl:call-template>
            <xsl:value-of select="concat('::', substring-after($name, '::'))"/>
          </xsl:when>
          <xsl:otherwise>x</xsl:otherwise>
        </xsl:choose>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- TEXT's operand after PHP's unary signs and parentheses around it: "-" where they negate it,
       "|" and the operand (a sign written twice, a decrement, is no sign). -->
  <xsl:template name="signed-operand">
    <xsl:param name="text"/>
    <xsl:param name="minus" select="false()"/>
    <xsl:variable name="t" select="normalize-space($text)"/>
    <xsl:variable name="c" select="substring($t, 1, 1)"/>
    <xsl:choose>
      <xsl:when test="($c = '-' or $c = '+') and substring($t, 2, 1) != $c">
        <xsl:call-template name="signed-operand">
          <xsl:with-param name="text" select="substring($t, 2)"/>
          <xsl:with-param name="minus" select="$minus != ($c = '-')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$c = '(' and substring($t, string-length($t)) = ')'">
        <xsl:call-template name="signed-operand">
          <xsl:with-param name="text" select="substring($t, 2, string-length($t) - 2)"/>
          <xsl:with-param name="minus" select="$minus"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="concat(substring('-', 1, number($minus)), '|', $t)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The text PHP makes of a float (its precision of 14 digits, %.14G with ".0" after a single
       digit before an exponent): SIGN, WHOLE.FRACTION times ten to EXPONENT. 1000, 0.0015, 1.0E+20.
       As PHP reads the literal into a double: INF from the half step past the largest double on
       (2e308), 0 up to half the smallest (1e-400), and below 1e-308 the nearest multiple of the
       smallest, 2^-1074, with the digits it has (4.9e-324 is 4.9406564584125E-324); RANGED for a
       value already so read. -->
  <!-- The digits of the half step past the largest double, 2^1024 - 2^970, times ten to 308. -->
  <xsl:variable name="float-overflow" select="'179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792'"/>
  <xsl:template name="php-float">
    <xsl:param name="sign"/>
    <xsl:param name="whole"/>
    <xsl:param name="fraction"/>
    <xsl:param name="exponent"/>
    <xsl:param name="ranged" select="false()"/>
    <xsl:variable name="digits" select="concat($whole, $fraction)"/>
    <xsl:variable name="leading" select="string-length($digits) - string-length(substring-after($digits, substring(translate($digits, '0', ''), 1, 1))) - 1"/>
    <xsl:variable name="significant" select="substring($digits, $leading + 1)"/>
    <!-- The power of ten of the first digit. -->
    <xsl:variable name="first" select="string-length($whole) + $exponent - $leading - 1"/>
    <xsl:variable name="range">
      <xsl:if test="not($ranged) and translate($digits, '0', '') != ''">
        <xsl:choose>
          <xsl:when test="$first &gt; 308">INF</xsl:when>
          <xsl:when test="$first = 308">
            <xsl:variable name="order">
              <xsl:call-template name="digits-order">
                <xsl:with-param name="left" select="$significant"/>
                <xsl:with-param name="right" select="$float-overflow"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:if test="$order != '&lt;'">INF</xsl:if>
          </xsl:when>
          <xsl:when test="$first &lt; -324">0</xsl:when>
          <xsl:when test="$first = -324">
            <xsl:variable name="order">
              <xsl:call-template name="digits-order">
                <xsl:with-param name="left" select="$significant"/>
                <xsl:with-param name="right" select="'247032822920623272088284396434110686182529901307162382212792841250337753635104375932649918'"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:choose>
              <xsl:when test="$order = '&gt;'">sub</xsl:when>
              <xsl:otherwise>0</xsl:otherwise>
            </xsl:choose>
          </xsl:when>
          <xsl:when test="$first &lt; -308">sub</xsl:when>
        </xsl:choose>
      </xsl:if>
    </xsl:variable>
    <!-- Rounded to 14 digits; a carry past the first adds a digit. A tie of the written digits (15
         significant digits, the last a 5) that is exactly a double rounds to even, as PHP rounds the
         double: with the last digit's power of ten E, the 15 digits D are exact where D * 5^E stays
         below 2^53 (E from 0), or where 5^-E divides D (E below 0). -->
    <xsl:variable name="tie-power" select="$first - 14"/>
    <xsl:variable name="tie-exact">
      <xsl:if test="string-length($significant) &gt; 14 and substring($significant, 15, 1) = '5'
                    and translate(substring($significant, 16), '0', '') = ''">
        <xsl:choose>
          <xsl:when test="$tie-power &gt;= 0">
            <xsl:if test="$tie-power &lt;= 2 and number(substring($significant, 1, 15)) * (1 + 4 * ($tie-power = 1) + 24 * ($tie-power = 2)) &lt; 9007199254740992">yes</xsl:if>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="php-float-divides">
              <xsl:with-param name="number" select="number(substring($significant, 1, 15))"/>
              <xsl:with-param name="fives" select="-$tie-power"/>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:if>
    </xsl:variable>
    <!-- A tie of the written digits that is no double: the nearest double lies below it ("below") or
         above, as PHP rounds that double, where the tie's last digit stands at most 22 places after
         the point (its 15 digits N times 10^-M: N * 2^K / 5^M with the double's 53 bits before the
         point, below where the remainder of N * 2^K by 5^M is less than half of 5^M, worked out
         exactly in doubles); empty elsewhere (rounded up). -->
    <xsl:variable name="tie-side">
      <xsl:if test="string-length($significant) &gt; 14 and substring($significant, 15, 1) = '5' and translate(substring($significant, 16), '0', '') = ''
                    and $tie-exact != 'yes' and $tie-power &lt; 0 and $tie-power &gt;= -22 and $range = ''">
        <xsl:variable name="n" select="number(substring($significant, 1, 15))"/>
        <xsl:variable name="fives">
          <xsl:call-template name="php-float-power"><xsl:with-param name="base" select="5"/><xsl:with-param name="count" select="-$tie-power"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="tens">
          <xsl:call-template name="php-float-power"><xsl:with-param name="base" select="10"/><xsl:with-param name="count" select="-$tie-power"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="binary">
          <xsl:call-template name="php-float-binary-power"><xsl:with-param name="value" select="$n div number($tens)"/></xsl:call-template>
        </xsl:variable>
        <xsl:call-template name="php-float-tie-side">
          <xsl:with-param name="remainder" select="$n mod number($fives)"/>
          <xsl:with-param name="modulus" select="number($fives)"/>
          <xsl:with-param name="doublings" select="$tie-power - (number($binary) - 52)"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:variable>
    <xsl:variable name="rounded">
      <xsl:choose>
        <xsl:when test="$tie-exact = 'yes'">
          <xsl:variable name="head" select="number(substring($significant, 1, 14))"/>
          <xsl:value-of select="format-number($head + $head mod 2, '0')"/>
        </xsl:when>
        <xsl:when test="$tie-side = 'below'"><xsl:value-of select="substring($significant, 1, 14)"/></xsl:when>
        <xsl:when test="string-length($significant) &gt; 14">
          <xsl:value-of select="format-number(round(number(substring($significant, 1, 15)) div 10), '0')"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="$significant"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="power" select="$first + number(string-length($rounded) &gt; 14)"/>
    <xsl:variable name="mantissa">
      <xsl:call-template name="php-float-trimmed"><xsl:with-param name="text" select="substring($rounded, 1, 14)"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="count" select="string-length($mantissa)"/>
    <xsl:variable name="zeros" select="'00000000000000'"/>
    <xsl:choose>
      <xsl:when test="$range = 'sub'">
        <!-- The steps of 2^-1074 nearest the value (its first 17 digits: fewer than 2^51 steps), in
             the 14 digits of their value. -->
        <xsl:variable name="ten" select="'1000000000000000000'"/>
        <xsl:variable name="head" select="substring($significant, 1, 17)"/>
        <xsl:variable name="shift" select="$first - string-length($head) + 324"/>
        <xsl:variable name="steps" select="round(number($head) * 2.0240225330731062 * number(substring($ten, 1, 1 + $shift * ($shift &gt; 0)))
                                           div number(substring($ten, 1, 1 - $shift * ($shift &lt; 0))))"/>
        <xsl:variable name="value" select="$steps * 4.9406564584124654"/>
        <xsl:variable name="length" select="string-length(format-number(floor($value), '0'))"/>
        <xsl:call-template name="php-float">
          <xsl:with-param name="sign" select="$sign"/>
          <xsl:with-param name="whole" select="format-number(round($value * number(substring($ten, 1, 1 + (14 - $length) * ($length &lt; 14)))
                                                div number(substring($ten, 1, 1 + ($length - 14) * ($length &gt; 14)))), '0')"/>
          <xsl:with-param name="fraction" select="''"/>
          <xsl:with-param name="exponent" select="$length - 14 - 324"/>
          <xsl:with-param name="ranged" select="true()"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$range != ''"><xsl:value-of select="concat($sign, $range)"/></xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$sign"/>
        <xsl:choose>
          <xsl:when test="translate($digits, '0', '') = ''">0</xsl:when>
          <xsl:when test="$power &lt; -4 or $power &gt;= 14">
            <xsl:value-of select="concat(substring($mantissa, 1, 1), '.', substring($mantissa, 2), substring('0', 1, number($count = 1)),
                                         'E', substring('+-', 1 + number($power &lt; 0), 1), translate($power, '-', ''))"/>
          </xsl:when>
          <xsl:when test="$power &lt; 0">
            <xsl:value-of select="concat('0.', substring($zeros, 1, -$power - 1), $mantissa)"/>
          </xsl:when>
          <xsl:when test="$count &lt;= $power + 1">
            <xsl:value-of select="concat($mantissa, substring($zeros, 1, $power + 1 - $count))"/>
          </xsl:when>
          <xsl:otherwise>
            <xsl:value-of select="concat(substring($mantissa, 1, $power + 1), '.', substring($mantissa, $power + 2))"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "yes" where 5 to the power FIVES divides the whole NUMBER (below 2^53). -->
  <!-- BASE to the power COUNT (exact for the powers of 5 and 10 a double holds: up to 22). -->
  <xsl:template name="php-float-power">
    <xsl:param name="base"/>
    <xsl:param name="count"/>
    <xsl:param name="value" select="1"/>
    <xsl:choose>
      <xsl:when test="$count &lt;= 0"><xsl:value-of select="format-number($value, '0')"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="php-float-power">
          <xsl:with-param name="base" select="$base"/>
          <xsl:with-param name="count" select="$count - 1"/>
          <xsl:with-param name="value" select="$value * $base"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- The power of two of VALUE's first binary digit (floor of its base-2 logarithm), POWER and
       STEP (2^POWER) the guess so far. -->
  <xsl:template name="php-float-binary-power">
    <xsl:param name="value"/>
    <xsl:param name="power" select="0"/>
    <xsl:param name="step" select="1"/>
    <xsl:choose>
      <xsl:when test="$value &gt;= $step * 2">
        <xsl:call-template name="php-float-binary-power">
          <xsl:with-param name="value" select="$value"/><xsl:with-param name="power" select="$power + 1"/><xsl:with-param name="step" select="$step * 2"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$value &lt; $step">
        <xsl:call-template name="php-float-binary-power">
          <xsl:with-param name="value" select="$value"/><xsl:with-param name="power" select="$power - 1"/><xsl:with-param name="step" select="$step div 2"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$power"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- "below" where REMAINDER doubled DOUBLINGS times modulo MODULUS (odd) is below half of it. -->
  <xsl:template name="php-float-tie-side">
    <xsl:param name="remainder"/>
    <xsl:param name="modulus"/>
    <xsl:param name="doublings"/>
    <xsl:choose>
      <xsl:when test="$doublings &gt; 0">
        <xsl:call-template name="php-float-tie-side">
          <xsl:with-param name="remainder" select="(2 * $remainder) mod $modulus"/>
          <xsl:with-param name="modulus" select="$modulus"/>
          <xsl:with-param name="doublings" select="$doublings - 1"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="2 * $remainder &lt; $modulus">below</xsl:when>
      <xsl:otherwise>above</xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="php-float-divides">
    <xsl:param name="number"/>
    <xsl:param name="fives"/>
    <xsl:choose>
      <xsl:when test="$fives &lt;= 0">yes</xsl:when>
      <xsl:when test="$number mod 5 = 0">
        <xsl:call-template name="php-float-divides">
          <xsl:with-param name="number" select="$number div 5"/>
          <xsl:with-param name="fives" select="$fives - 1"/>
        </xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- An integer's TEXT (a sign and decimal digits) past PHP_INT_MAX as PHP holds it: a literal's is
       a float (99999999999999999999 is 1.0E+20, and so is -9223372036854775808 a float; of a
       hexadecimal, octal or binary LITERAL its digits tell), a CAST one,
       as Doctrine's annotation parser casts its integers, the nearest integer PHP has
       (9223372036854775807, -9223372036854775808); one up to it the integer PHP holds (-0 is 0, +5
       5); any other text as it stands. -->
  <xsl:template name="php-integer">
    <xsl:param name="text"/>
    <xsl:param name="literal" select="$text"/>
    <xsl:param name="cast" select="false()"/>
    <xsl:variable name="written" select="translate(substring($literal, 1 + number(starts-with($literal, '-') or starts-with($literal, '+'))), 'XBO_', 'xbo')"/>
    <xsl:variable name="radix">
      <xsl:choose>
        <xsl:when test="starts-with($written, '0x')">16</xsl:when>
        <xsl:when test="starts-with($written, '0b')">2</xsl:when>
        <xsl:when test="starts-with($written, '0o') or (starts-with($written, '0') and string-length($written) &gt; 1
                        and translate($written, '01234567', '') = '')">8</xsl:when>
      </xsl:choose>
    </xsl:variable>
    <!-- A hexadecimal, octal or binary literal's significant digits. -->
    <xsl:variable name="radix-digits">
      <xsl:variable name="all" select="substring($written, 2 + number($radix != 8 or starts-with($written, '0o')))"/>
      <xsl:variable name="lead" select="substring(translate($all, '0', ''), 1, 1)"/>
      <xsl:value-of select="concat($lead, substring-after($all, $lead))"/>
    </xsl:variable>
    <xsl:variable name="sign" select="substring($text, 1, number(starts-with($text, '-') or starts-with($text, '+')))"/>
    <xsl:variable name="body" select="substring($text, 1 + string-length($sign))"/>
    <xsl:variable name="first" select="substring(translate($body, '0', ''), 1, 1)"/>
    <xsl:variable name="digits" select="concat($first, substring-after($body, $first))"/>
    <xsl:variable name="limit" select="concat('922337203685477580', substring('78', 1 + number($cast and $sign = '-'), 1))"/>
    <xsl:variable name="order">
      <xsl:if test="string-length($digits) = 19">
        <xsl:call-template name="digits-order">
          <xsl:with-param name="left" select="$digits"/>
          <xsl:with-param name="right" select="$limit"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$body = '' or translate($body, '0123456789', '') != ''">
        <xsl:value-of select="$text"/>
      </xsl:when>
      <xsl:when test="($radix = '' and not(string-length($digits) &gt; 19 or $order = '&gt;'))
                      or ($radix = 16 and not(string-length($radix-digits) &gt; 16
                                              or string-length($radix-digits) = 16 and contains('89abcdefABCDEF', substring($radix-digits, 1, 1))))
                      or ($radix = 8 and string-length($radix-digits) &lt;= 21)
                      or ($radix = 2 and string-length($radix-digits) &lt;= 63)">
        <xsl:choose>
          <xsl:when test="translate($body, '0', '') = ''">0</xsl:when>
          <xsl:otherwise><xsl:value-of select="concat(substring('-', 1, number($sign = '-')), $digits)"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="$cast"><xsl:value-of select="concat(substring('-', 1, number($sign = '-')), $limit)"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="php-float">
          <xsl:with-param name="sign" select="substring('-', 1, number($sign = '-'))"/>
          <xsl:with-param name="whole" select="$digits"/>
          <xsl:with-param name="fraction" select="''"/>
          <xsl:with-param name="exponent" select="0"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "<", "=" or ">": LEFT against RIGHT, digits of one power of ten each (the shorter taken with
       zeros after it), compared 15 at a time. -->
  <xsl:template name="digits-order">
    <xsl:param name="left"/>
    <xsl:param name="right"/>
    <xsl:variable name="zeros" select="'000000000000000'"/>
    <xsl:variable name="a" select="number(concat(substring($left, 1, 15), substring($zeros, 1, 15 - string-length(substring($left, 1, 15)))))"/>
    <xsl:variable name="b" select="number(concat(substring($right, 1, 15), substring($zeros, 1, 15 - string-length(substring($right, 1, 15)))))"/>
    <xsl:choose>
      <xsl:when test="$a &lt; $b">&lt;</xsl:when>
      <xsl:when test="$a &gt; $b">&gt;</xsl:when>
      <xsl:when test="string-length($left) &lt;= 15 and string-length($right) &lt;= 15">=</xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="digits-order">
          <xsl:with-param name="left" select="substring($left, 16)"/>
          <xsl:with-param name="right" select="substring($right, 16)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="php-float-trimmed">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="string-length($text) &gt; 1 and substring($text, string-length($text)) = '0'">
        <xsl:call-template name="php-float-trimmed"><xsl:with-param name="text" select="substring($text, 1, string-length($text) - 1)"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An AttributeOverride: the field mapping its column gives, which replaces the inherited one. -->
  <xsl:template match="annotation[@full-name = 'Doctrine\ORM\Mapping\AttributeOverride']" mode="override">
    <xsl:param name="line"/>
    <xsl:variable name="name">
      <xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/></xsl:call-template>
      <xsl:value-of select="self::*[not(annotation-key-value[@name = 'name'])]/annotation-value[1][@value]/@value"/>
    </xsl:variable>
    <xsl:variable name="column" select="(annotation-key-value[@name = 'column']/annotation | annotation)[@full-name = concat($mapping, 'Column')][1]"/>
    <attribute-override name="{$name}" line="{$line}">
      <field name="{$name}">
        <xsl:call-template name="attribute"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'name'"/><xsl:with-param name="name" select="'column'"/></xsl:call-template>
        <xsl:for-each select="$column/annotation-key-value[@name = 'type']/annotation-value">
          <xsl:attribute name="type">
            <xsl:call-template name="type-name"><xsl:with-param name="text" select="string(@value)"/></xsl:call-template>
          </xsl:attribute>
        </xsl:for-each>
        <xsl:call-template name="column-attributes"><xsl:with-param name="column" select="$column"/></xsl:call-template>
      </field>
    </attribute-override>
  </xsl:template>

  <!-- An AssociationOverride: the join columns, join table, inverse side and fetch mode it gives.
       A join table's columns are its own (doc blocks), or the override's (attributes). -->
  <xsl:template match="annotation[@full-name = 'Doctrine\ORM\Mapping\AssociationOverride']" mode="override">
    <xsl:param name="line"/>
    <xsl:param name="class"/>
    <xsl:variable name="name">
      <xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/></xsl:call-template>
      <xsl:value-of select="self::*[not(annotation-key-value[@name = 'name'])]/annotation-value[1][@value]/@value"/>
    </xsl:variable>
    <xsl:variable name="table" select="annotation-key-value[@name = 'joinTable']/annotation[@full-name = concat($mapping, 'JoinTable')]"/>
    <xsl:variable name="columns" select="annotation-key-value[@name = 'joinColumns']/annotation
                                         | annotation-key-value[@name = 'joinColumns']/annotation-array/annotation"/>
    <xsl:variable name="inverse" select="annotation-key-value[@name = 'inverseJoinColumns']/annotation
                                         | annotation-key-value[@name = 'inverseJoinColumns']/annotation-array/annotation"/>
    <association-override name="{$name}" line="{$line}">
      <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'inversedBy'"/><xsl:with-param name="name" select="'inversed-by'"/></xsl:call-template>
      <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'fetch'"/></xsl:call-template>
      <xsl:if test="not($table)">
        <xsl:for-each select="$columns">
          <xsl:call-template name="join-column"><xsl:with-param name="element" select="'join-column'"/></xsl:call-template>
        </xsl:for-each>
      </xsl:if>
      <xsl:for-each select="$table">
        <!-- named-by: the class whose mapping completes the names this join table leaves out. -->
        <join-table named-by="{$class}">
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'name'"/></xsl:call-template>
          <xsl:call-template name="attribute"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'schema'"/></xsl:call-template>
          <xsl:for-each select="annotation-key-value[@name = 'joinColumns']/annotation | annotation-key-value[@name = 'joinColumns']/annotation-array/annotation | $columns">
            <xsl:call-template name="join-column"><xsl:with-param name="element" select="'join-column'"/></xsl:call-template>
          </xsl:for-each>
          <xsl:for-each select="annotation-key-value[@name = 'inverseJoinColumns']/annotation | annotation-key-value[@name = 'inverseJoinColumns']/annotation-array/annotation | $inverse">
            <xsl:call-template name="join-column"><xsl:with-param name="element" select="'inverse-join-column'"/></xsl:call-template>
          </xsl:for-each>
        </join-table>
      </xsl:for-each>
    </association-override>
  </xsl:template>

  <!-- A PHP 8 attribute's "new Name(arguments)" (TEXT, blanks normalised) read as the annotation a
       doc block gives: named arguments as keys, strings, numbers and constants as values, arrays
       and nested "new" expressions (the keyword in any case) as what they hold. -->
  <xsl:template name="new-expression">
    <xsl:param name="text"/>
    <xsl:variable name="name" select="normalize-space(substring-before(substring($text, 5), '('))"/>
    <xsl:variable name="after" select="substring-after($text, '(')"/>
    <annotation name="{$name}">
      <xsl:attribute name="full-name">
        <xsl:call-template name="resolve"><xsl:with-param name="name" select="$name"/></xsl:call-template>
      </xsl:attribute>
      <xsl:call-template name="php-arguments">
        <xsl:with-param name="list" select="substring($after, 1, string-length($after) - 1)"/>
        <xsl:with-param name="separator" select="':'"/>
      </xsl:call-template>
    </annotation>
  </xsl:template>

  <!-- The comma-separated items of LIST, each "key SEPARATOR value" (":" for arguments, "=>" for
       array entries) or a value alone. -->
  <xsl:template name="php-arguments">
    <xsl:param name="list"/>
    <xsl:param name="separator"/>
    <xsl:if test="normalize-space($list) != ''">
      <xsl:variable name="end">
        <xsl:call-template name="php-item-end"><xsl:with-param name="text" select="$list"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="item" select="normalize-space(substring($list, 1, $end - 1))"/>
      <xsl:variable name="key" select="normalize-space(substring-before($item, $separator))"/>
      <xsl:choose>
        <xsl:when test="$key != '' and translate($key, concat('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_', &quot;'&quot;, '&quot;'), '') = ''
                        and not(starts-with(substring-after($item, $separator), ':'))">
          <annotation-key-value name="{translate($key, concat(&quot;'&quot;, '&quot;'), '')}">
            <xsl:call-template name="php-value">
              <xsl:with-param name="text" select="normalize-space(substring-after($item, $separator))"/>
            </xsl:call-template>
          </annotation-key-value>
        </xsl:when>
        <xsl:when test="$item != ''">
          <xsl:call-template name="php-value"><xsl:with-param name="text" select="$item"/></xsl:call-template>
        </xsl:when>
      </xsl:choose>
      <xsl:call-template name="php-arguments">
        <xsl:with-param name="list" select="substring($list, $end + 1)"/>
        <xsl:with-param name="separator" select="$separator"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="php-value">
    <xsl:param name="text"/>
    <xsl:variable name="first" select="substring($text, 1, 1)"/>
    <xsl:choose>
      <xsl:when test="$first = &quot;'&quot; or $first = '&quot;'">
        <annotation-value value="{substring($text, 2, string-length($text) - 2)}" encapsuler="{$first}"/>
      </xsl:when>
      <xsl:when test="translate(substring($text, 1, 4), 'NEW', 'new') = 'new '">
        <xsl:call-template name="new-expression"><xsl:with-param name="text" select="$text"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$first = '['">
        <annotation-array group-begin="[" group-end="]">
          <xsl:call-template name="php-arguments">
            <xsl:with-param name="list" select="substring($text, 2, string-length($text) - 2)"/>
            <xsl:with-param name="separator" select="'=&gt;'"/>
          </xsl:call-template>
        </annotation-array>
      </xsl:when>
      <xsl:otherwise><annotation-value value="{$text}"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>